story st20005
code 20005
chapter 2
stage 20005

bg stage
face shock
누보: 객석이 꽉 찼어! 고양이, 비둘기, 다람쥐... 다 와 줬네!
누보: 뒤집이가 오늘은 떨림도 뒤집어 버리래!
face laugh
누보: 떨림 뒤집기 완료! 모두를 위한 노래, 시작할게!
